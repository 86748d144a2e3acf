/*
 * Decodes the two reward lists with one shared template and hands the catalogue out only if the
 * reader is still fine after both. Ownership is not part of decoding: it is read by a separate
 * pass over the items afterwards.
 */
#include "game/flow/RewardCase.h"

#include <string>

#include <fmt/format.h>

namespace pc {
namespace {

/// Decodes every element of the list field `field` with `decode`.
template <typename T, typename Decode>
std::vector<std::shared_ptr<T>> DecodeList(RecordReader& reader, const char* field, Decode decode) {
    auto list = reader.Field<nlohmann::json>(field);
    // The type is checked only if the field was read, so a failed read doesn't gain a second
    // problem.
    if (reader.ok() && !list.is_array()) {
        reader.Problem(fmt::format("the field '{}' has the wrong type", field));
    }
    std::vector<std::shared_ptr<T>> items;
    // The reader is asked again before each element, so decoding stops once it has a problem; the
    // second list then stays empty too.
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        // The element's position goes into its name, as in "dressUpItems[2]", so a problem can be
        // traced to it.
        RecordReader nested = reader.Nested(list[i], field + ("[" + std::to_string(i) + "]"));
        items.push_back(decode(nested));
    }
    return items;
}

} // namespace

std::shared_ptr<RewardCase> RewardCase::Decode(RecordReader& reader) {
    auto catalogue = std::make_shared<RewardCase>();
    catalogue->exhibitItemList =
        DecodeList<RewardItem>(reader, "exhibitItemList", &RewardItem::Decode);
    catalogue->dressUpItems = DecodeList<DressUpItem>(reader, "dressUpItems", &DressUpItem::Decode);
    return reader.ok() ? catalogue : nullptr;
}

void RewardCase::LoadFromData() {
    for (auto& item : exhibitItemList) {
        item->LoadFromData();
    }
    for (auto& item : dressUpItems) {
        item->LoadFromData();
    }
}

} // namespace pc
