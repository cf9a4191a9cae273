/*
 * Maps sprite names to the recipes that paint them. FindRecipe follows aliases first, then tries
 * names matched exactly, and then names that carry data, such as a rank, a colour or a count; the
 * parsed data is stored by value in the recipe's paint function. NaturalAspect answers for a
 * name's shape by tests of its own, and KnownSpriteNames lists names for showing the art together.
 * The three do not share one table, so a new sprite may need an entry in more than one of them.
 */
#include "shell/art/catalog.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "shell/art/card_art.h"
#include "shell/art/dialog_art.h"
#include "shell/art/effects_art.h"
#include "shell/art/overlay_art.h"
#include "shell/art/palette.h"
#include "shell/art/readable_art.h"
#include "shell/art/special_art.h"
#include "shell/art/table_art.h"
#include "shell/art/ui_art.h"

namespace Art {

namespace {

const std::string kIconPrefix = "Icon_";

// `margin` is a fraction of the sprite's width and `minMargin` a floor in pixels. The defaults
// suit art that stays in its box apart from a smoothed edge; shadows and glows that reach further
// pass more.
Recipe Make(std::function<void(Canvas&)> paint, float margin = 0.03f, int minMargin = 1) {
    return Recipe{std::move(paint), margin, minMargin};
}

const std::map<std::string, Recipe>& Fixed() {
    // Built on the first call and shared afterwards. Entries with margin 0.f and 0 get an image of
    // exactly the asked size, so whatever they draw past the box is lost.
    static const std::map<std::string, Recipe> recipes = {
        {"Joker", Make([](Canvas& cv) { PaintJoker(cv, false); })},
        {"Joker_Frozen", Make([](Canvas& cv) { PaintJoker(cv, true); })},
        {"CardBack", Make([](Canvas& cv) { PaintCardBack(cv, false); })},
        {"CardBack_Frozen", Make([](Canvas& cv) { PaintCardBack(cv, true); })},
        {"CardShadow", Make(PaintCardShadow, 0.16f, 2)},
        {"Ice", Make(PaintClearIce)},
        {"Web", Make(PaintWebOverlay)},
        {"Spiderweb", Make(PaintWebOverlay)},
        // A key or lock whose colour is not known yet shows in gold.
        {"Key", Make([](Canvas& cv) { PaintKeyBadge(cv, Palette::Gold.Darker(0.1f)); }, 0.1f)},
        {"Lock", Make([](Canvas& cv) { PaintLockBadge(cv, Palette::Gold.Darker(0.1f)); }, 0.15f)},
        {"Coin", Make(PaintCoin, 0.05f)},
        {"Star", Make([](Canvas& cv) { PaintStar(cv, true); }, 0.06f)},
        {"StarEmpty", Make([](Canvas& cv) { PaintStar(cv, false); }, 0.06f)},
        {"Button_Primary", Make(PaintPrimaryButton, 0.05f, 3)},
        {"Button_Secondary", Make([](Canvas& cv) { PaintButton(cv, Palette::Secondary); }, 0.05f, 3)},
        {"Button_Disabled", Make([](Canvas& cv) { PaintButton(cv, Rgba::Hex(0x8A93A6)); }, 0.05f, 3)},
        {"RoundButton_Primary", Make([](Canvas& cv) { PaintRoundButton(cv, Palette::Primary); }, 0.1f, 2)},
        {"RoundButton_Secondary",
         Make([](Canvas& cv) { PaintRoundButton(cv, Palette::Secondary); }, 0.1f, 2)},
        {"RoundButton_Disabled",
         Make([](Canvas& cv) { PaintRoundButton(cv, Rgba::Hex(0x6B7590)); }, 0.1f, 2)},
        {"Panel", Make(PaintPanel, 0.07f, 4)},
        {"Ribbon", Make([](Canvas& cv) { PaintRibbon(cv, Palette::Secondary); }, 0.04f, 2)},
        {"Badge", Make([](Canvas& cv) { PaintBadge(cv, Palette::KeyRed); }, 0.1f, 1)},
        {"Badge_Green", Make([](Canvas& cv) { PaintBadge(cv, Palette::Primary); }, 0.1f, 1)},
        {"Badge_Blue", Make([](Canvas& cv) { PaintBadge(cv, Palette::Secondary); }, 0.1f, 1)},
        {"PriceTag", Make(PaintPriceTag, 0.04f)},
        {"Pill", Make([](Canvas& cv) { PaintPill(cv, Rgba::Hex(0x0B1530, 0.55f)); }, 0.02f)},
        {"ScoreBarBack", Make(PaintScoreBarBack, 0.02f)},
        {"ScoreBarFill", Make(PaintScoreBarFill, 0.02f)},
        {"StarMark", Make([](Canvas& cv) { PaintStarMark(cv, false); }, 0.12f)},
        {"StarMark_Lit", Make([](Canvas& cv) { PaintStarMark(cv, true); }, 0.12f)},
        {"ComboArrow", Make([](Canvas& cv) { PaintComboArrow(cv, false); }, 0.18f)},
        {"ComboArrow_Lit", Make([](Canvas& cv) { PaintComboArrow(cv, true); }, 0.18f)},
        {"Slot", Make(PaintSlot)},
        {"StorageSlot", Make(PaintSlot)},
        {"Glow", Make([](Canvas& cv) { PaintGlow(cv, Palette::White.WithAlpha(0.6f)); }, 0.f, 0)},
        {"Glow_Gold", Make([](Canvas& cv) { PaintGlow(cv, Palette::Gold.WithAlpha(0.7f)); }, 0.f, 0)},
        {"Rays", Make(PaintRays, 0.f, 0)},
        {"TopBar", Make(PaintTopBar, 0.f, 0)},
        {"BottomBar", Make(PaintBottomBar, 0.f, 0)},
        {"Confetti", Make(PaintConfetti, 0.f, 0)},
        {"Explosion", Make(PaintExplosion, 0.04f, 2)},
        {"Table", Make(PaintTable, 0.f, 0)},
        {"Spider", Make(PaintSpider, 0.02f, 1)},
        {"Gift", Make(PaintGift, 0.04f, 1)},
        {"GoalGift", Make(PaintGift, 0.04f, 1)},
        {"GoalPanel", Make(PaintGoalPanel, 0.02f, 1)},
        {"SpeechBox", Make(PaintSpeechBox, 0.03f, 2)},
        {"Veil", Make(PaintVeil, 0.f, 0)},
    };
    return recipes;
}

// A round button carrying an icon.
Recipe IconButton(Rgba color, const char* icon) {
    // The lambda keeps the raw `icon` pointer, so the text must outlive the recipe. The callers
    // here pass string literals.
    return Make(
        [color, icon](Canvas& cv) {
            PaintRoundButton(cv, color);
            // A second canvas on the same image, with a smaller box for the icon. On a 100 by 100
            // button the box is inset by 16 to 68 by 68 and raised by 3 pixels. It is painted
            // after the button, which would otherwise cover it.
            Canvas inner{cv.image,
                         cv.box.Inset(std::min(cv.w(), cv.h()) * 0.16f).Offset({0, -cv.h() * 0.03f}),
                         cv.fonts, cv.uiScale};
            PaintIcon(inner, icon);
        },
        0.1f, 2);
}

// The names the game's scene files use for the same art.
const std::map<std::string, std::string>& Aliases() {
    // A target can be whatever name FindRecipe resolves, including parsed ones such as
    // "LevelIcon_0", or another alias. Lookups follow the chain by recursion, so aliases must not
    // form a loop.
    static const std::map<std::string, std::string> aliases = {
        {"BoostButton", "RoundButton_Secondary"},
        {"UndoIcon", "Icon_Undo"},
        {"JokerIcon", "Icon_Joker"},
        {"BombIcon", "Icon_Bomb"},
        {"UnfreezeIcon", "Icon_Unfreeze"},
        {"AddCardsIcon", "Icon_AddCards"},
        {"BoostLock", "Icon_Lock"},
        {"CountBadge", "Badge"},
        {"JokerRays", "Rays"},
        {"StarRays", "Rays"},
        {"BoostButtonOff", "RoundButton_Disabled"},
        {"UndoIconOff", "Icon_Undo"},
        {"JokerIconOff", "Icon_Joker"},
        {"BombIconOff", "Icon_Bomb"},
        {"StarFull", "Star"},
        {"PopupPanel", "Panel"},
        {"ButtonGreen", "Button_Primary"},
        {"ButtonBlue", "Button_Secondary"},
        {"VideoIcon", "Icon_Play"},
        {"CardsIcon", "Icon_AddCards"},
        // The lost popup's continue once it is used, and the undo button's glow.
        {"ButtonGrey", "Button_Disabled"},
        {"VideoIconOff", "Icon_Play"},
        {"CardsIconOff", "Icon_AddCards"},
        {"UndoGlow", "Glow_Gold"},
        {"LevelIcon", "LevelIcon_0"},
        // The quest map's pins: the level up next, a won one, a locked one, a hard one.
        {"PinActive", "Badge_Green"},
        {"PinDone", "Badge_Blue"},
        {"PinLocked", "RoundButton_Disabled"},
        {"PinHard", "Badge"},
        {"PinMarkIce", "Icon_Unfreeze"},
        {"PinMarkKey", "Key"},
        {"PinMarkHard", "Icon_Bomb"},
        {"PinStar", "Star"},
        {"PinLock", "Icon_Lock"},
        {"MapBackground", "Table"},
    };
    return aliases;
}

// Splits at the first underscore and reads the colour before the kind: "KeyIcon_Red" gives "Red",
// then "KeyIcon". An unknown colour or kind gives nothing.
std::optional<Recipe> ColoredOverlay(const std::string& name) {
    size_t us = name.find('_');
    if (us == std::string::npos) return std::nullopt;
    auto color = ParseKeyColor(name.substr(us + 1));
    if (!color) return std::nullopt;
    std::string kind = name.substr(0, us);
    // The colour is copied into the lambda because the local optional is gone by the time the
    // recipe paints.
    if (kind == "Key") return Make([c = *color](Canvas& cv) { PaintKeyOverlay(cv, c); }, 0.1f);
    if (kind == "Lock") return Make([c = *color](Canvas& cv) { PaintLockOverlay(cv, c); }, 0.15f);
    if (kind == "KeyIcon")
        return Make([c = *color](Canvas& cv) { PaintKeyIcon(cv, KeyColorRgba(c)); }, 0.08f);
    return std::nullopt;
}

}  // namespace

int Recipe::Margin(int width) const {
    // Rounded up, so that a fraction of a pixel still gets room. With 0.05 and a floor of 3, a
    // width of 30 gives 1.5, then 2, and the floor raises it to 3; a width of 100 gives 5.
    return std::max(minMargin, static_cast<int>(std::ceil(marginOfWidth * width)));
}

std::optional<Recipe> FindRecipe(const std::string& name) {
    // Aliases come first, so an alias hides a fixed or parsed sprite of the same name.
    if (auto alias = Aliases().find(name); alias != Aliases().end()) return FindRecipe(alias->second);
    if (name == "ButtonRed") return Make([](Canvas& cv) { PaintButton(cv, Palette::KeyRed); }, 0.05f, 3);
    if (name == "ButtonHome") return IconButton(Palette::Secondary, "Home");
    if (name == "ButtonClose") return IconButton(Palette::KeyRed, "Close");
    if (name == "ButtonSettings") return IconButton(Palette::Secondary, "Settings");
    // Exact names are settled before the parsers below, so "Joker" or "Key" is found here without
    // being taken apart.
    auto it = Fixed().find(name);
    if (it != Fixed().end()) return it->second;
    if (auto moves = ParseCountedWeb(name)) return Make([n = *moves](Canvas& cv) { PaintCountedWeb(cv, n); });
    // A collect goal's counter shows a card of its rank.
    if (name.rfind("GoalRank_", 0) == 0) {
        // 9 is the length of "GoalRank_". Text that is not a number reads as 0, which the range
        // check turns away, and the name falls through to the later tests. "GoalRank_13" paints as
        // "K_Hearts".
        const int rank = std::atoi(name.c_str() + 9);
        if (rank >= 1 && rank <= 13) return FindRecipe(CardSkinName({rank, CardSuit::Hearts, false}));
    }
    if (auto face = ParseCardSkin(name)) return Make([f = *face](Canvas& cv) { PaintCardFace(cv, f); });
    if (auto level = ParseLevelIcon(name))
        return Make([n = *level](Canvas& cv) { PaintLevelIcon(cv, n); }, 0.04f, 2);
    if (name == "Character" || name == "CharacterSad")
        return Make([happy = name == "Character"](Canvas& cv) { PaintCharacter(cv, happy); }, 0.03f, 2);
    if (name.rfind(kIconPrefix, 0) == 0) {
        std::string icon = name.substr(kIconPrefix.size());
        // An unknown icon is refused here, so PaintIcon gets names that IsIconName has accepted.
        if (!IsIconName(icon)) return std::nullopt;
        return Make([icon](Canvas& cv) { PaintIcon(cv, icon); }, 0.08f, 2);
    }
    // The last resort, whose nullopt becomes the answer for an unknown name.
    return ColoredOverlay(name);
}

// True for faces, jokers and backs, frozen or not. Overlays such as "Ice" share the card shape but
// do not count as cards.
bool IsCardSprite(const std::string& name) {
    return name == "Joker" || name == "Joker_Frozen" || name == "CardBack" || name == "CardBack_Frozen" ||
           ParseCardSkin(name).has_value();
}

// Width divided by height, or nothing where the sprite has no set shape, as with "Panel". The
// tests look at the name alone and often just at its prefix, so getting an aspect does not prove
// that FindRecipe can paint the name: "GoalRank_99" still gives 5/7.
std::optional<float> NaturalAspect(const std::string& name) {
    if (ParseCountedWeb(name) || name.rfind("GoalRank_", 0) == 0) return 5.f / 7.f;
    if (IsCardSprite(name) || name == "Ice" || name == "Web" || name == "Spiderweb" || name == "Slot" ||
        name == "StorageSlot" || name == "CardShadow") {
        return 5.f / 7.f;
    }
    static const char* square[] = {"Coin",       "Star",       "StarEmpty",     "StarMark", "StarMark_Lit",
                                   "Glow",       "Glow_Gold",  "Rays",          "Badge",    "Badge_Green",
                                   "Badge_Blue", "ComboArrow", "ComboArrow_Lit"};
    for (const char* n : square)
        if (name == n) return 1.f;
    // Takes the shape of the aliased art, so "CountBadge" is square like "Badge", and
    // "MapBackground" has no aspect because "Table" has none.
    if (auto alias = Aliases().find(name); alias != Aliases().end()) return NaturalAspect(alias->second);
    if (name == "ButtonHome" || name == "ButtonClose" || name == "ButtonSettings" || ParseLevelIcon(name))
        return 1.f;
    // Prefix tests, so "Key" covers both the plain name and "Key_Red".
    if (name.rfind(kIconPrefix, 0) == 0 || name.rfind("RoundButton_", 0) == 0 ||
        name.rfind("KeyIcon_", 0) == 0 || name.rfind("Key", 0) == 0 || name.rfind("Lock", 0) == 0) {
        return 1.f;
    }
    return std::nullopt;
}

// The order built here is the order in which PaintArtSheet fills its cells.
std::vector<std::string> KnownSpriteNames() {
    std::vector<std::string> names;
    // Covers the four CardSuit values with 13 ranks, 52 unfrozen faces in all.
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            names.push_back(CardSkinName({rank, static_cast<CardSuit>(suit), false}));
        }
    }
    // Three samples stand for the frozen faces: an ace, a number card and a court card, which
    // PaintCardFace draws differently.
    for (const char* n : {"A_Hearts_Frozen", "6_Cross_Frozen", "Q_Spades_Frozen"}) names.push_back(n);
    // The map is sorted by name, so moving an entry within Fixed changes nothing here.
    for (const auto& [name, recipe] : Fixed()) names.push_back(name);
    for (const char* color : {"Red", "Green", "Blue"}) {
        names.push_back(std::string("Key_") + color);
        names.push_back(std::string("Lock_") + color);
        names.push_back(std::string("KeyIcon_") + color);
    }
    // Adds the alias names themselves, so the same art shows up again under its second name.
    for (const auto& [alias, name] : Aliases()) names.push_back(alias);
    // These are matched in code rather than held in a map, so they are listed by hand. Families
    // with a number get an example or two, such as level icons 0 and 11.
    for (const char* n : {"ButtonRed", "ButtonHome", "ButtonClose", "ButtonSettings", "Character",
                          "CharacterSad", "LevelIcon_0", "LevelIcon_11", "Spiderweb_3", "GoalRank_13"})
        names.push_back(n);
    // Also kept by hand: a new icon does not appear in the list until its name is added here.
    for (const char* icon :
         {"Undo", "Joker", "Bomb", "Unfreeze", "AddCards", "Settings", "Home", "Sound", "SoundOff", "Music",
          "MusicOff", "Close", "Play", "Replay", "Plus", "Hint", "Lock"}) {
        names.push_back(kIconPrefix + icon);
    }
    return names;
}

}  // namespace Art
