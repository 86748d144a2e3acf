#pragma once

#include <memory>
#include <string>

#include "engine/assets/RecordReader.h"
#include "engine/base/Asset.h"
#include "engine/math/Color.h"
#include "game/flow/ExhibitItemType.h"

namespace pc {

class Texture2D;

/// The template of the settlement screen's photo card for one exhibit object and one model pose,
/// found under "PhotoCase/<type>/PhotoCase_<type>_<pose>". The loaded record is shared by every
/// caller: a card is shown through `PhotoCard::Instantiate`, and it is the copy that is coloured.
class PhotoCase : public Asset {
public:
    /// PhotoCase/heiban/PhotoCase_heiban_3 for the blackboard and pose 3.
    static std::string PathOf(ExhibitItemType type, int pose);
    /// Null (with the reader's problem noted) when the record is unusable.
    static std::shared_ptr<PhotoCase> Decode(RecordReader& reader);

    ExhibitItemType exhibitItemType = ExhibitItemType::baozhen;
    /// The model's pose, 0 to 5.
    int ID = 0;
    /// The card's frame picture; its transparent window is where the photograph shows.
    std::shared_ptr<Texture2D> rawImage;
    /// The background colour a new card starts with.
    Color img_bg = Color::white();
};

} // namespace pc
