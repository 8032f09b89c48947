// What the host is asked to do, from its command line:
//   ExtmodHost <library> [--text1 T] [--text2 T | --no-text2]
//              [--open-after MS] [--open-arg N] [--finalize-after MS]
#pragma once

#include <string>
#include <vector>

struct HostOptions {
    std::wstring library;
    std::wstring text1 = L"ConvologHost";
    std::wstring text2;
    bool hasText2 = true;
    long openAfterMs = -1;  // -1: Open is not called
    int openArg = 0;
    long finalizeAfterMs = 0;

    // False with the reason in error.
    static bool Parse(const std::vector<std::wstring>& arguments, HostOptions& options, std::wstring& error);
};
