// The seven text styles of one history window, kept in the settings file.
// After Load the list holds exactly the seven, in id order, so a style's id
// is its position.
#pragma once

#include "common/ColorAttribute.h"

#include "settings/IParam.h"

#include <vector>

enum TextStyleId : int {
    IncomingContactName = 0,
    OutgoingContactName = 1,
    IncomingTimestamp = 2,
    OutgoingTimestamp = 3,
    IncomingMessage = 4,
    OutgoingMessage = 5,
    ChatHeader = 6,
    TextStyleCount = 7,
};

class ColorAttributes : public IParam {
public:
    // Every value the file lacks, or holds out of range, comes from the defaults.
    void Load(IIniFile* file) override;
    void Save(IIniFile* file) override;

    const std::vector<ColorAttribute>& styles() const { return mStyles; }
    std::vector<ColorAttribute>& styles() { return mStyles; }
    const ColorAttribute& operator[](int id) const { return mStyles.at(id); }

private:
    std::vector<ColorAttribute> mStyles;
};

// The styles of a file that holds none.
const std::vector<ColorAttribute>& DefaultColorAttributes();
