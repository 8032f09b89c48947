// The containers in which the store hands results back. Each is overwritten
// by the next export that fills it; some exports share one.
#pragma once

#include "ConvologStore.h"

struct ResultContainers {
    HistoryRows historyRows;
    TextList textList;
    UserInfo userRecord;
    UserList userList;
    std::wstring chatName;  // also scratch for the time readers
    ChatIdList chatIds;
    RecentUsersMap recentUsers;
    ChatUsersMap chatUsers;
    ChatDatesMap chatDates;
    NamedValuesMap namedValues;
};

ResultContainers& Results();
