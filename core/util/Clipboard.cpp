/*
 * Replaces the clipboard's contents with one Unicode text. Two scope objects carry the work: the
 * first keeps the clipboard open, the second owns the memory until the clipboard accepts it. Being
 * made later, the block is destroyed first, so an early return frees it and then closes the
 * clipboard.
 */
#include "Clipboard.h"

#include <cstring>

namespace {

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : mOpen(OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard()
    {
        if (mOpen)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;

    bool IsOpen() const { return mOpen; }

private:
    bool mOpen;
};

// A movable global block, freed unless it was handed over.
class GlobalBlock {
public:
    explicit GlobalBlock(SIZE_T bytes) : mBlock(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes)) {}
    ~GlobalBlock()
    {
        if (mBlock)
            GlobalFree(mBlock);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    HGLOBAL get() const { return mBlock; }
    void Release() { mBlock = nullptr; }

private:
    HGLOBAL mBlock;
};

bool CopyInto(const GlobalBlock& block, const std::wstring& text)
{
    void* memory = GlobalLock(block.get());
    if (!memory)
        return false;
    // The terminating null is copied too: "abc" takes four characters, eight bytes on Windows.
    memcpy(memory, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block.get());
    return true;
}

}  // namespace

int CopyTextToClipboard(HWND owner, const std::wstring& text)
{
    OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return 0;
    // Emptying makes the owner window the clipboard's owner; a later failure leaves the clipboard
    // empty.
    EmptyClipboard();
    GlobalBlock block((text.size() + 1) * sizeof(wchar_t));
    if (!block.get() || !CopyInto(block, text))
        return 0;
    if (!SetClipboardData(CF_UNICODETEXT, block.get()))
        return 0;
    // The clipboard owns the block now.
    block.Release();
    return 1;
}
