// What each scenario keyword does, through the same driver a test uses.
#include <windows.h>

#include <functional>
#include <map>

#include "ScenarioPlayer.h"
#include "SimulatedClient.h"
#include "SkypeDriver.h"
#include "SkypeUsers.h"

namespace SkypeServer {

namespace {

using Fields = std::vector<std::wstring>;

// std::stol stops at the first character that cannot belong to the number and throws when the
// field does not begin with one, so a numeric field must really hold a number.
long Number(const std::wstring& field)
{
    return std::stol(field);
}

// Turns "2008-03-05 12:00:00" into a DATE, which counts whole days and keeps the time as a
// fraction, here .5; no time zone is applied.
DATE ParseDate(const std::wstring& field)
{
    SYSTEMTIME time = {};
    int year, month, day, hour, minute, second;
    swscanf(field.c_str(), L"%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    DATE date = 0;
    SystemTimeToVariantTime(&time, &date);
    return date;
}

// Keeps the texts of a handle list alive while the driver reads them.
struct HandleList {
    // The pointers lead into texts, so texts must be complete before they are taken and must not
    // change afterwards; a copied HandleList would still point at the strings of the first.
    explicit HandleList(const std::wstring& field) : texts(ScenarioParser::SplitList(field))
    {
        for (const std::wstring& text : texts)
            pointers.push_back(text.c_str());
    }
    int Count() const { return static_cast<int>(pointers.size()); }
    std::vector<std::wstring> texts;
    std::vector<const wchar_t*> pointers;
};

std::wstring DisplayNameOf(const std::wstring& handle)
{
    // UsersOf answers with one entry per handle, with empty names for a stranger, so front() has
    // an element to return.
    UserData user = SimulatedClient::Instance().UsersOf({handle}).front();
    return ChooseUserName(user.displayName, user.fullName, handle);
}

// Fields: chat, id, sender, text and an optional list of statuses divided by spaces. The first
// status arrives with the message and the rest follow as changes: without a fifth field, "2 3"
// delivers it with 2 and then sets 3.
void Message(const Fields& f)
{
    // Held in a local because the message carries just a pointer to the text, which must outlive
    // the driver calls below.
    std::wstring displayName = DisplayNameOf(f[2]);
    SkypeDriverMessage message = {Number(f[1]), 0, f[2].c_str(), displayName.c_str(), 0, f[3].c_str()};
    std::vector<std::wstring> statuses = ScenarioParser::SplitList(f.size() > 4 ? f[4] : L"2 3", L' ');
    SkypeDriver_ReceiveMessage(f[0].c_str(), &message, Number(statuses.front()));
    for (size_t i = 1; i < statuses.size(); ++i)
        SkypeDriver_SetMessageStatus(f[0].c_str(), message.id, Number(statuses[i]));
}

// Takes the fields of a live message with the date put in third place, so sender and text sit one
// further along; there are no statuses.
void Stored(const Fields& f)
{
    std::wstring displayName = DisplayNameOf(f[3]);
    SkypeDriverMessage message = {Number(f[1]), ParseDate(f[2]), f[3].c_str(), displayName.c_str(), 0, f[4].c_str()};
    SkypeDriver_AddStoredMessage(f[0].c_str(), &message);
}

// The fields do not follow the order of the structure: the fifth, f[4], is left out of it and goes
// to SkypeDriver_EndCall by itself, and the optional seventh becomes 0 when absent.
void Call(const Fields& f)
{
    SkypeDriverCall call = {Number(f[0]), 0, f[1].c_str(), f[2].c_str(), f.size() > 6 ? Number(f[6]) : 0,
                            Number(f[3]), Number(f[5]), nullptr, 0};
    SkypeDriver_EndCall(&call, Number(f[4]));
}

// Built on the first call and shared afterwards. The actions index their fields without checking
// how many there are, so a step must arrive with every field its action reads. "offline" and
// "clock" have no entry because ScenarioPlayer::Load handles them as set-up lines.
const std::map<std::wstring, std::function<void(const Fields&)>>& Actions()
{
    static const std::map<std::wstring, std::function<void(const Fields&)>> actions = {
        {L"user", [](const Fields& f) { SkypeDriver_SetCurrentUser(f[0].c_str(), f[1].c_str(), f[2].c_str()); }},
        {L"contact", [](const Fields& f) { SkypeDriver_AddContact(f[0].c_str(), f[1].c_str(), f[2].c_str()); }},
        {L"group",
         [](const Fields& f) {
             HandleList handles(f[2]);
             SkypeDriver_AddGroup(Number(f[0]), f[1].c_str(), handles.pointers.data(), handles.Count());
         }},
        {L"chat",
         [](const Fields& f) {
             HandleList members(f[1]);
             SkypeDriver_AddChat(f[0].c_str(), members.pointers.data(), members.Count());
         }},
        {L"stored", Stored},
        {L"autoloadpm",
         [](const Fields& f) {
             std::wstring xml = L"<?xml version=\"1.0\"?>\r\n<config version=\"1.0\">\r\n<AutoLoadPM>" + f[0] +
                                L"</AutoLoadPM>\r\n</config>\r\n";
             SkypeDriver_SetConfigXml(xml.c_str());
         }},
        {L"attach",
         [](const Fields& f) {
             // A word other than "accept" or "refuse" means ask.
             SkypeDriver_SetAttachPolicy(f[0] == L"accept"   ? SkypeDriverAccept
                                         : f[0] == L"refuse" ? SkypeDriverRefuse
                                                             : SkypeDriverAsk);
         }},
        {L"message", Message},
        {L"status",
         [](const Fields& f) {
             for (const std::wstring& status : ScenarioParser::SplitList(f[2], L' '))
                 SkypeDriver_SetMessageStatus(f[0].c_str(), Number(f[1]), Number(status));
         }},
        {L"call", Call},
        {L"members",
         [](const Fields& f) {
             HandleList members(f[1]);
             SkypeDriver_ChangeChatMembers(f[0].c_str(), members.pointers.data(), members.Count());
         }},
        {L"online", [](const Fields& f) { SkypeDriver_SetOnlineStatus(f[0].c_str(), Number(f[1])); }},
        {L"authorize",
         [](const Fields& f) { SkypeDriver_RaiseAuthorizationRequest(f[0].c_str(), f[1].c_str(), f[2].c_str()); }},
        {L"filetransfer", [](const Fields& f) { SkypeDriver_RaiseFileTransferStatus(Number(f[0])); }},
        {L"event", [](const Fields& f) { SkypeDriver_RaiseEvent(Number(f[0])); }},
        {L"stop", [](const Fields&) { SkypeDriver_Stop(); }},
        {L"start", [](const Fields&) { SkypeDriver_Start(); }},
    };
    return actions;
}

}  // namespace

// Runs on the loading thread for set-up lines and on the player's thread for timed ones. at()
// throws for a keyword without an entry, so a keyword added to the parser needs an action here
// too.
void ApplyScenarioStep(const ScenarioStep& step)
{
    Actions().at(step.keyword)(step.fields);
}

}  // namespace SkypeServer
