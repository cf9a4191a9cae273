/*
 * Lets nlohmann convert card records through the field lists in the header, so both routes share
 * one layout and its range limits.
 */
#include "core/card_data_json.h"

using Orvane::Services::FromJson;
using Orvane::Services::ToJson;

void to_json(nlohmann::ordered_json& j, const CardStats& s) {
    j = ToJson(s);
}
void from_json(const nlohmann::ordered_json& j, CardStats& s) {
    FromJson(j, s);
}
void to_json(nlohmann::ordered_json& j, const CardData& d) {
    j = ToJson(d);
}
void from_json(const nlohmann::ordered_json& j, CardData& d) {
    FromJson(j, d);
}
