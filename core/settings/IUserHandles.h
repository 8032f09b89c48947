// The handles of the contacts a setting is kept for; the contact directory
// gives them, so settings need not know the directory.
#pragma once

#include <string>
#include <vector>

class IUserHandles {
public:
    virtual std::vector<std::wstring> GetUserHandles() const = 0;

protected:
    ~IUserHandles() = default;
};
