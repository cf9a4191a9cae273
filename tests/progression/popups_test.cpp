// The level-end dialogs through the real Game scene: slides and their timing, the lost popup's
// delay, what the complete popup shows, and where an unpaid replay leads.
#include <gtest/gtest.h>

#include "core/deck_visual.h"
#include "core/level_flow_stand_ins.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "progression/popup_animator.h"
#include "progression/popup_star.h"
#include "progression/rays_spinner.h"
#include "support/boost_game.h"

using namespace Harness;

namespace {

// One rank below the Two on both boards, so that card can be played at once.
constexpr CardStats AceOfClubs{Suit::Clubs, 1};

// One play wins; the other level is lost at its first play (a padlocked card is all that is left).
LevelDefinition Win() {
    // The spec is converted to a definition before the price is added, as the price is set on the
    // definition.
    LevelSpec l;
    l.cards = {CardSpec(1).At(0, 3).Open().Value(Suit::Hearts, 2)};
    l.swaps = 1;  // the start card is the only one: the stock is empty
    l.startSwapCard = AceOfClubs;
    LevelDefinition d = l;
    d.price = 50;
    return d;
}

LevelDefinition Loss() {
    // The Three would follow the Two, but its padlock bars it. With no stock left to draw from,
    // the level is lost right after the first card.
    LevelSpec l;
    l.cards = {CardSpec(1).At(-2, 3).Open().Value(Suit::Hearts, 2),
               CardSpec(2).At(2, 3).Open().Value(Suit::Spades, 3).Padlock()};
    l.swaps = 1;  // the start card is the only one: the stock is empty
    l.startSwapCard = AceOfClubs;
    return l;
}

// Tells where the body is on its way: 1 is parked above the screen, 0 is in place, and below 0 it
// is leaving downwards.
Engine::Vector2 AnchorMin(const Popup& p) {
    return p.popup->anchorMin;
}

TEST(Popups, SlideInAndOutTakeTheirTimeAndParkTheBody) {
    BoostGame g({Win()});
    g.Start();
    CompletePopup& p = *g.b().complete;
    EXPECT_FALSE(p.isVisible);
    EXPECT_FALSE(p.CanvasEnabled());
    EXPECT_EQ(AnchorMin(p).y, 1.f);  // parked above the screen

    // The level number is counted from zero and shown from one, so 3 appears as "Level 4" below.
    // Shown and Sliding are true at once, before any time has passed.
    p.Show(3);
    EXPECT_TRUE(p.Shown());
    EXPECT_TRUE(p.Sliding());
    // The slide lasts between 0.2 and 0.45 s: still moving at the first check, at rest at the
    // second.
    g.game->Advance(0.2f);
    EXPECT_TRUE(p.Sliding());
    EXPECT_LT(AnchorMin(p).y, 1.f);
    g.game->Advance(0.25f);
    EXPECT_FALSE(p.Sliding());
    EXPECT_FLOAT_EQ(AnchorMin(p).y, 0.f);
    EXPECT_EQ(p.bannerText->text, "Level 4");

    // The body goes on downwards instead of back up. Visibility and the canvas are dropped only
    // when the slide is over, and the body then jumps to 1, ready for the next Show.
    p.Hide();
    g.game->Advance(0.2f);
    EXPECT_TRUE(p.isVisible);  // still sliding out
    EXPECT_LT(AnchorMin(p).y, 0.f);
    g.game->Advance(0.25f);
    EXPECT_FALSE(p.isVisible);
    EXPECT_FALSE(p.CanvasEnabled());
    EXPECT_EQ(AnchorMin(p).y, 1.f);
}

TEST(Popups, OneStarLightsOneStarFiresStarOneAndPlaysOneStarSound) {
    BoostGame g({Win()});
    g.Start();
    CompletePopup& p = *g.b().complete;
    // The star count comes first, then three parts of the score and their total: 10 + 8 + 4 = 22.
    // The total is passed in, and the popup shows it as given.
    p.Setup(1, 10, 8, 4, 22, nullptr);
    p.Show(11);
    // Long enough for the slide, the star and the numbers to finish, so the lists below are
    // complete.
    g.game->Advance(3);
    EXPECT_TRUE(p.stars[0]->lit());
    EXPECT_FALSE(p.stars[1]->lit());
    EXPECT_FALSE(p.stars[2]->lit());
    // The exact list matters: a second star's trigger would light a star that was not won.
    EXPECT_EQ(p.starsAnimator->triggers, (std::vector<std::string>{"Star 1", "Stats Text"}));
    EXPECT_FALSE(p.starsAnimator->GetBool("Star 2"));
    const auto& sounds = g.game->sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "starShining"), 1);
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const std::string& s) {
                                // Matches names that begin with "star", leaving out the two
                                // general sounds. What remains is the sound chosen by the star
                                // count, and there must be exactly one.
                                return s.rfind("star", 0) == 0 && s != "starShining" && s != "starsAchieved";
                            }),
              1);
    EXPECT_EQ(p.totalNumber->text, "22");
    EXPECT_EQ(p.bannerText->text, "Level 12");
    EXPECT_EQ(p.continueButtonAnimation->state, ButtonAnimation::State::Looping);
}

// What the popup draws follows the star count: a lit star shows its gold star and rays, an
// empty one only its slot. A replayed popup with fewer stars dims the ones lit before.
TEST(Popups, OnlyTheWonStarsAreDrawnLit) {
    BoostGame g({Win()});
    g.Start();
    CompletePopup& p = *g.b().complete;
    // One popup serves all four rounds. Going from 3 to 2 to 0 shows that old stars are put out,
    // and going on to 1 that a star can be lit again after that.
    for (const int won : {3, 2, 0, 1}) {
        p.Setup(won, won * 30, 0, 0, won * 30, nullptr);
        p.Show(0);
        g.game->Advance(3);
        for (int i = 0; i < 3; ++i) {
            const PopupStar& star = *p.stars[static_cast<std::size_t>(i)];
            const bool lit = i < won;
            SCOPED_TRACE(testing::Message() << won << " stars, star " << i + 1);
            EXPECT_EQ(star.lit(), lit);
            // An ASSERT, because the pointers are used right below.
            ASSERT_TRUE(star.full && star.rays && star.empty);
            EXPECT_EQ(star.full->isActiveAndEnabled(), lit);
            EXPECT_EQ(star.rays->gameObject().activeInHierarchy(), lit);
            EXPECT_EQ(star.empty->activeInHierarchy(), !lit);
        }
        // The slide out has to end before the next round calls Setup and Show on the same popup.
        p.Hide();
        g.game->Advance(1);
    }
}

TEST(Popups, WinShowsTheCompletePopupOverDisabledGameCanvases) {
    BoostGame g({Win()});
    g.Start();
    g.Tap(1);
    // Stops as soon as the popup is shown, or gives up at the limit; the ASSERT after it tells the
    // two apart.
    g.game->RunUntil([&] { return g.b().complete->Shown(); }, 10);
    ASSERT_TRUE(g.b().complete->Shown());
    EXPECT_EQ(g.b().gamePopup->Shown(), GamePopup::Source::Complete);
    // The boosters' canvas is off while the popup is up, so its buttons cannot be reached behind
    // the dialog.
    EXPECT_FALSE(g.b().boostersCanvas->enabled());
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);
}

TEST(Popups, LostPopupComesOneAndAHalfSecondsAfterTheLossWithTheStockHidden) {
    BoostGame g({Loss()});
    g.Start();
    g.game->TapCard(g.Board(1));
    // Stops on the frame that brings the result, so the delay below is counted from the loss
    // itself.
    g.game->RunUntil([&] { return g.game->result().has_value(); }, 3);
    ASSERT_EQ(g.game->result(), "lost:Card");
    EXPECT_TRUE(g.b().gamePopup->LostPending());
    // The popup is due at 1.5 s: the check at 1.4 must find it absent with the boosters still
    // shown, and the one at 1.4 + 0.2 = 1.6 must find them swapped.
    g.game->Advance(1.4f);
    EXPECT_FALSE(g.b().lost->isVisible);
    EXPECT_TRUE(g.b().boostersCanvas->enabled());
    g.game->Advance(0.2f);
    EXPECT_TRUE(g.b().lost->isVisible);
    EXPECT_FALSE(g.b().boostersCanvas->enabled());
    EXPECT_TRUE(g.b().lost->continueButton->interactable);
    EXPECT_EQ(g.b().lost->addCardsText->text, "+5");
    g.game->Advance(0.5f);
    EXPECT_TRUE(g.b().lost->nextLevelBox->activeSelf());  // the price shows once it has slid in
}

TEST(Popups, LostPopupAfterAUsedContinueGreysTheContinueOut) {
    BoostGame g({Loss()});
    g.Start();
    LostPopup& p = *g.b().lost;
    // Setup alone fills the popup, with no Show needed. The final false says that continuing is no
    // longer on offer; 12 becomes the coins shown and 75 the price.
    p.Setup(12, "", 75, false);
    EXPECT_FALSE(p.continueButton->interactable);
    // Compared with the popup's own disabled sprites, so a change of artwork does not break the
    // test.
    EXPECT_EQ(p.continueBG->spriteName, p.disabledContinueBGSprite);
    EXPECT_EQ(p.videoImage->spriteName, p.disabledVideoSprite);
    EXPECT_EQ(p.coinsNumber->text, "12");
    EXPECT_EQ(p.priceText->text, "75");
}

// Both ways off a level end lead to the map (which, until the map exists, deals the player's
// level afresh).
TEST(Popups, LostHomeAndCompleteContinueLeaveForTheMap) {
    struct Case {
        const char* name;
        LevelDefinition level;
        GamePopup::Source from;
    };
    for (const Case& c :
         {Case{"won", Win(), GamePopup::Source::Complete}, Case{"lost", Loss(), GamePopup::Source::Lost}}) {
        SCOPED_TRACE(c.name);
        BoostGame g({c.level});
        g.Start();
        g.game->TapCard(g.Board(1));
        // Being shown is not enough: the popup counts as shown while it still slides, so the wait
        // also lasts until both popups are at rest before a button is pressed.
        g.game->RunUntil(
            [&] {
                return g.b().gamePopup->Shown() == c.from && !g.b().complete->Sliding() &&
                       !g.b().lost->Sliding();
            },
            10);
        ASSERT_EQ(g.b().gamePopup->Shown(), c.from);
        // Taken before the press, so only the map load caused by the button is counted.
        const int loads = g.game->sceneLoader()->questMapLoads;
        EXPECT_TRUE(g.Press(c.from == GamePopup::Source::Complete ? g.b().complete->continueButton
                                                                  : g.b().lost->homeButton));
        EXPECT_EQ(g.game->sceneLoader()->questMapLoads, loads + 1);
    }
}

// A replay that cannot be paid, its coin offer declined: back to the popup it was asked from.
TEST(Popups, DeclinedReplayReturnsToThePopupItCameFrom) {
    struct Case {
        const char* name;
        LevelDefinition level;
        GamePopup::Source from;
    };
    for (const Case& c :
         {Case{"won", Win(), GamePopup::Source::Complete}, Case{"lost", Loss(), GamePopup::Source::Lost}}) {
        SCOPED_TRACE(c.name);
        BoostGame g({c.level});
        g.Own(0);
        g.Start();
        g.game->TapCard(g.Board(1));
        g.game->RunUntil(
            [&] {
                return g.b().gamePopup->Shown() == c.from && !g.b().complete->Sliding() &&
                       !g.b().lost->Sliding();
            },
            10);
        ASSERT_EQ(g.b().gamePopup->Shown(), c.from);
        // Set to zero again just before the replay is asked for, so that coins added by the
        // level's end could not pay for it.
        g.Own(0);
        // Both casts are needed, because the two branches have different types and the conditional
        // operator wants one common base.
        Popup& source = c.from == GamePopup::Source::Complete ? static_cast<Popup&>(*g.b().complete)
                                                              : static_cast<Popup&>(*g.b().lost);
        g.Press(
            c.from == GamePopup::Source::Complete ? g.b().complete->replayButton : g.b().lost->retryButton,
            false);
        // Time for the level-end popup to slide out and for the coin offer to take its place.
        g.game->Advance(1);
        // Tests the pointer first and stops the test if the offer is absent, since its overlay is
        // pressed below.
        ASSERT_TRUE(g.b().shop->moreCoinsPopup && g.b().shop->moreCoinsPopup->isVisible);
        EXPECT_FALSE(source.isVisible);
        // Closing the offer by its overlay is the way of declining it.
        g.Press(g.b().shop->moreCoinsPopup->closePopupOverlay, false);
        g.game->Advance(1);
        // The way back depends on the popup remembering where the replay was asked from, which is
        // why both sources are tried.
        EXPECT_EQ(g.b().gamePopup->Shown(), c.from);
        EXPECT_TRUE(source.Shown());
        EXPECT_EQ(GameManager::GameState(), GameState::Idle);
    }
}

TEST(Popups, AlertShowsItsTextAndItsButtonHidesIt) {
    BoostGame g({Win()});
    g.Start();
    AlertPopup& a = *g.b().alert;
    // Show takes the key of a localised text, so the key is compared and the test holds in any
    // language.
    a.Show("Alert/AdCancel");
    g.game->Advance(0.5f);
    EXPECT_TRUE(a.Shown());
    EXPECT_EQ(a.messageText->termKey, "Alert/AdCancel");
    g.Press(a.continueButton);
    // No time is advanced after the press: the alert must be gone by the time Press returns.
    EXPECT_FALSE(a.isVisible);
    EXPECT_FALSE(a.CanvasEnabled());
}

TEST(Popups, LevelEndPopupsInsetAndGrowInLandscape) {
    BoostGame g({Win()});
    g.Start();
    struct Case {
        Popup* popup;
        float inset;
    };
    for (const Case& c :
         {Case{g.b().complete, CompletePopup::LandscapeInset}, Case{g.b().lost, LostPopup::LandscapeInset}}) {
        // The frame is the parent of the sliding body. Keeping the inset and scale on it leaves
        // the body's anchors to the slide, so the two do not disturb each other.
        auto* frame =
            c.popup->popup->transform().parent()->gameObject().GetComponent<Engine::RectTransform>();
        // The event is raised by hand, without turning the screen, and the popups must react
        // although they are not shown.
        ViewportHandler::OnOrientationChange.Raise(ViewportHandler::OrientationEnum::Landscape);
        EXPECT_FLOAT_EQ(frame->offsetMin().y, c.inset);
        // The upper offset is negative because it is measured inwards from the top edge; the same
        // inset thus applies above and below.
        EXPECT_FLOAT_EQ(frame->offsetMax().y, -c.inset);
        EXPECT_FLOAT_EQ(frame->transform().localScale.x, 1.15f);
        ViewportHandler::OnOrientationChange.Raise(ViewportHandler::OrientationEnum::Portrait);
        // Going back to portrait must undo both the inset and the scale, or they would remain for
        // the next popup shown.
        EXPECT_FLOAT_EQ(frame->offsetMin().y, 0);
        EXPECT_FLOAT_EQ(frame->transform().localScale.x, 1.f);
    }
}

}  // namespace
