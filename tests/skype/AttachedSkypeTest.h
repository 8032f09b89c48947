// A started client with a Skype object attached to it; the object is let go
// before the fixture counts what was left alive.
#pragma once

#include "SkypeFixture.h"

class AttachedSkypeTest : public SkypeTest {
protected:
    void SetUp() override
    {
        SkypeTest::SetUp();
        StartClient();
        skype = CreateSkype();
        skype->Attach(8, false);
    }
    void TearDown() override
    {
        skype = nullptr;
        SkypeTest::TearDown();
    }

    ISkypePtr skype;
};
