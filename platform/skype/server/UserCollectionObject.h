// A user collection; emptying it touches only this object.
#pragma once

#include <vector>

#include "ClientData.h"
#include "CollectionObject.h"
#include "UserObject.h"

namespace SkypeServer {

// Makes one UserObject per entry, in the order given, each with its own copy of the data; an empty
// vector gives an empty collection.
class UserCollectionObject : public CollectionObject<IUserCollection, IUser> {
public:
    explicit UserCollectionObject(const std::vector<UserData>& users) : CollectionObject(L"IUserCollection")
    {
        for (const UserData& user : users)
            Append(new UserObject(user));
    }

    STDMETHODIMP raw_RemoveAll() override
    {
        // An injected failure returns before Clear, so the collection keeps its users.
        if (HRESULT failure = InjectedFailure(L"IUserCollection::RemoveAll", __uuidof(IUserCollection)))
            return failure;
        Clear();
        return S_OK;
    }
};

}  // namespace SkypeServer
