/*
 * Fills the tables that turn animation enum values into the artwork's animation names. The strings
 * must match the artwork to the letter, uneven spacing included: "9. Close card" has a space after
 * the dot, "8.Frozen Card reveal" has none. Name() throws for a value without a row.
 */
#include "core/card_anim_data.h"

void CardAnimData::OnEnable() {
    cardAnimations = {
        {CardAnimation::DealClosed, "1.Start_(fall to the field)"},
        {CardAnimation::DealOpen, "2.Start_(fall to the field)_with open card"},
        {CardAnimation::Tap, "3.Revel_(tap)_card"},
        {CardAnimation::Swap, "4.Reveal_(new card)_from deck"},
        {CardAnimation::OpenClosed, "5.Revel_card_behind_tapped_card"},
        {CardAnimation::Close, "9. Close card"},
        {CardAnimation::FrozenMove, "8.Frozen Card reveal"},
    };
    freezeAnimations = {
        {FreezeAnimaton::Unfreeze, "Action"}, {FreezeAnimaton::UnfreezeFly, "Action_New"},
        {FreezeAnimaton::Idle, "Idle"},       {FreezeAnimaton::Off, "Off"},
        {FreezeAnimaton::Freeze, "Reveal"},
    };
    spiderwebAnimations = {{SpiderwebAnimation::Show, "In"}, {SpiderwebAnimation::Hide, "Out"}};
}

const CardAnimData& CardAnimData::Default() {
    // Built on the first call and shared from then on.
    static const CardAnimData data;
    return data;
}
