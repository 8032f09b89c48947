// The store-loaded notification. Receivers are hooked with their OnDBLoaded
// member; the newest hook is called first. Hooks change only while the plugin
// object is built and destroyed, on the event thread.
#pragma once

#include <memory>

class DBEvents {
public:
    // The new source becomes the current one until it is destroyed.
    DBEvents();
    ~DBEvents();
    DBEvents(const DBEvents&) = delete;
    DBEvents& operator=(const DBEvents&) = delete;

    // The source of the live plugin object; null while there is none.
    static DBEvents* Current();

    // Puts receiver->OnDBLoaded at the head of the list; returns 0.
    template <typename Receiver>
    int HookDBLoaded(Receiver* receiver)
    {
        mHead = std::make_unique<Handler<Receiver>>(receiver, &Receiver::OnDBLoaded, std::move(mHead));
        return 0;
    }

    // Removes the first hook of receiver->OnDBLoaded: 0 when one was removed, 1 when none matched.
    template <typename Receiver>
    int UnhookDBLoaded(Receiver* receiver)
    {
        for (std::unique_ptr<Node>* link = &mHead; *link; link = &(*link)->next) {
            auto* handler = dynamic_cast<Handler<Receiver>*>(link->get());
            if (handler && handler->IsSame(receiver, &Receiver::OnDBLoaded)) {
                *link = std::move((*link)->next);
                return 0;
            }
        }
        return 1;
    }

    // Calls every hooked handler, from the head to the end.
    void DBLoaded();

private:
    struct Node {
        explicit Node(std::unique_ptr<Node> rest) : next(std::move(rest)) {}
        virtual ~Node() = default;
        virtual void Invoke() = 0;
        std::unique_ptr<Node> next;
    };

    template <typename Receiver>
    struct Handler : Node {
        using Member = void (Receiver::*)();
        Handler(Receiver* r, Member m, std::unique_ptr<Node> rest) : Node(std::move(rest)), receiver(r), member(m) {}
        void Invoke() override { (receiver->*member)(); }
        bool IsSame(Receiver* r, Member m) const { return receiver == r && member == m; }
        Receiver* receiver;
        Member member;
    };

    std::unique_ptr<Node> mHead;
};
