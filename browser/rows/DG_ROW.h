// One message of the message grid. A row is built whole by the history cache
// and never written afterwards, so the cache, the grid and its filter share it
// through RowPtr from any thread without a lock. What the grid works out
// about a row (measured height, header height, layout stamp, selection) is the
// grid's own per-row state, not the row's.
#pragma once

#include "rows/RowLayout.h"
#include "rows/RowTime.h"

// A row's flags are its stored message's kind bits (HistoryRowFirstOfChat, HistoryRowCall).
#include "ConvologStore.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class ColorAttributes;

// The sender's display name and handle. Rows of one sender share one record
// (the history cache keeps one per sender), so a row holds only a pointer.
struct RowNames {
    std::wstring displayName;
    std::wstring handle;
};
using SharedRowNames = std::shared_ptr<const RowNames>;

inline SharedRowNames MakeRowNames(std::wstring displayName, std::wstring handle)
{
    return std::make_shared<const RowNames>(RowNames{std::move(displayName), std::move(handle)});
}

// What a row shows, gathered before the row is built.
struct RowContent {
    std::wstring body;
    SharedRowNames names;  // null: both names empty
    RowTime time;
    int64_t chatId = -1;
    int64_t messageId = -1;
};

class DG_ROW;
// Rows are shared, never copied, and never changed once built.
using RowPtr = std::shared_ptr<const DG_ROW>;

class DG_ROW {
public:
    DG_ROW(int flags, int direction, RowContent content)
        : body(std::move(content.body)),
          time(content.time),
          chatId(content.chatId),
          messageId(content.messageId),
          mNames(content.names ? std::move(content.names) : NoNames()),
          mFlags(flags),
          mDirection(direction)
    {
    }
    virtual ~DG_ROW() = default;
    DG_ROW(const DG_ROW&) = delete;
    DG_ROW& operator=(const DG_ROW&) = delete;

    virtual int GetFlags() const { return mFlags; }
    int direction() const { return mDirection; }

    // Painting into the grid's picture. The grid keeps what a row measures in
    // its own layout record; styles may be null (every text then paints in
    // the empty style).
    virtual void Draw(HDC dc, const RECT& rect, const ColorAttributes* styles, const RowLayout& layout,
                      bool selected) const;
    virtual void Measure(HDC dc, const RECT& rect, const ColorAttributes* styles, RowLayout& layout) const;
    virtual void DrawContent(HDC dc, const RECT& rect, const ColorAttributes* styles, const RowLayout& layout) const;
    // The name with a gap of one average character and the time text; as high
    // as the time text.
    SIZE GetTitleSize(HDC dc, const ColorAttributes* styles) const;
    // The same row with another body: rows are never changed, only replaced.
    virtual RowPtr WithBody(std::wstring newBody) const;
    // The display name, ", ", the time text, ":\r\n", the body and "\r\n".
    void AppendCopyText(std::wstring& text) const;

    const RowNames& names() const { return *mNames; }

    const std::wstring body;
    const RowTime time;
    const int64_t chatId;
    const int64_t messageId;

protected:
    RowContent ContentWithBody(std::wstring newBody) const;
    // The title's height.
    int DrawTitle(HDC dc, RECT rect, const ColorAttributes* styles, int icon) const;
    void DrawBody(HDC dc, RECT rect, const ColorAttributes* styles) const;
    // Icon 211 for a call, 177 for a message.
    int TitleIcon() const;
    // The body's wrapped height in the message style, in the row rect's body column.
    int MeasureBody(HDC dc, RECT rect, const ColorAttributes* styles) const;

private:
    static const SharedRowNames& NoNames();
    SIZE GetTitleSize(HDC dc, const ColorAttributes* styles, const std::wstring& timeText) const;

    const SharedRowNames mNames;
    const int mFlags;
    const int mDirection;  // 1 incoming, 0 outgoing
};

// The first message of a chat, shown under a band with the chat's date and
// participants.
class DG_StartChatRow : public DG_ROW {
public:
    DG_StartChatRow(int flags, int direction, RowContent content, std::wstring participants)
        : DG_ROW(flags, direction, std::move(content)),
          chatUsers(std::move(participants)),
          headerText(time.ChatDate() + L"\n" + chatUsers)
    {
    }

    RowPtr WithBody(std::wstring newBody) const override;
    // The header band above the title and the body.
    void Measure(HDC dc, const RECT& rect, const ColorAttributes* styles, RowLayout& layout) const override;
    void DrawContent(HDC dc, const RECT& rect, const ColorAttributes* styles, const RowLayout& layout) const override;

    const std::wstring chatUsers;
    const std::wstring headerText;  // the band's text: the chat's date, a line break, the participants

private:
    void DrawHeaderBand(HDC dc, const RECT& rect, const ColorAttributes* styles, int headerHeight) const;
};

// A call record; it differs from a message only in how it is painted.
class DG_CallChatRow : public DG_ROW {
public:
    DG_CallChatRow(int flags, int direction, RowContent content) : DG_ROW(flags, direction, std::move(content)) {}

    RowPtr WithBody(std::wstring newBody) const override;
    // The call icon, whatever the flags say.
    void DrawContent(HDC dc, const RECT& rect, const ColorAttributes* styles, const RowLayout& layout) const override;
};
