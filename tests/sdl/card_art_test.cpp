/*
 * Checks the painted sprites by reading their pixels back, with no window or renderer. The picture
 * tests call the fixture's Paint, which turns a sprite name and a size into an image, and then
 * measure colours at chosen points or as a share of the opaque pixels. Skin names are tested apart
 * from the pictures, by parsing them and by writing them out again. The sweep over the known
 * sprites uses the same parser to tell card faces from the rest, so a face whose name stops
 * parsing also drops out of the look-alike comparison.
 */
#include "shell/art/card_art.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "shell/art/art_library.h"
#include "shell/art/catalog.h"
#include "shell/art/palette.h"

namespace {

using Art::CardSuit;

class ArtTest : public ::testing::Test {
protected:
    // SDL_Init(0) starts no subsystem, so no display is needed.
    static void SetUpTestSuite() { SDL_Init(0); }
    Art::Fonts fonts{std::string(PEAKS_SOURCE_DIR) + "/assets/fonts"};

    Art::Image Paint(const std::string& name, int w, int h) {
        // A name that cannot be painted fails the test here but still yields a 1 x 1 image, so the
        // caller goes on without touching an empty optional.
        auto p = Art::PaintSprite(name, w, h, fonts);
        EXPECT_TRUE(p.has_value()) << name;
        return p ? p->image : Art::Image(1, 1);
    }
    // Share of the content's pixels within `tol` of a colour.
    static float ShareOf(const Art::Image& img, Art::Rgba c, float tol = 0.08f) {
        int hits = 0, total = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                Art::Rgba p = img.At(x, y);
                // Pixels that are not opaque stay out of the total too, so clear margins and soft
                // edges do not dilute the share.
                if (p.a < 0.99f) continue;
                ++total;
                if (std::fabs(p.r - c.r) < tol && std::fabs(p.g - c.g) < tol && std::fabs(p.b - c.b) < tol)
                    ++hits;
            }
        return total ? static_cast<float>(hits) / total : 0;
    }
};

TEST_F(ArtTest, SkinNamesParseAsTheSkinSetterWritesThem) {
    struct Case {
        const char* name;
        bool valid;
        int rank;
        CardSuit suit;
        bool frozen;
    };
    const Case cases[] = {
        {"A_Hearts", true, 1, CardSuit::Hearts, false},
        {"10_Diamonds", true, 10, CardSuit::Diamonds, false},
        {"6_Cross", true, 6, CardSuit::Clubs, false},
        {"6_Cross_Frozen", true, 6, CardSuit::Clubs, true},
        {"K_Spades_Frozen", true, 13, CardSuit::Spades, true},
        {"Q_Clubs", true, 12, CardSuit::Clubs, false},
        {"1_Hearts", false, 0, {}, false},
        {"11_Spades", false, 0, {}, false},
        {"A_Stars", false, 0, {}, false},
        {"Joker", false, 0, {}, false},
        {"A_Hearts_frozen", false, 0, {}, false},
        {"_Frozen", false, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto face = Art::ParseCardSkin(c.name);
        // ASSERT ends the whole test on a mismatch, so the fields below are not read from an empty
        // result.
        ASSERT_EQ(face.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(face->rank, c.rank);
        EXPECT_EQ(face->suit, c.suit);
        EXPECT_EQ(face->frozen, c.frozen);
    }
    // Every skin name the game makes round-trips, clubs as "Cross".
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= 13; ++r) {
            // Even ranks are frozen, so the 52 names cover both forms, with the suffix and
            // without.
            Art::CardFace f{r, static_cast<CardSuit>(s), r % 2 == 0};
            EXPECT_EQ(Art::ParseCardSkin(Art::CardSkinName(f))->rank, r);
        }
    EXPECT_EQ(Art::CardSkinName({6, CardSuit::Clubs, true}), "6_Cross_Frozen");
}

TEST_F(ArtTest, EveryKnownSpriteDrawsAndNoTwoCardFacesLookAlike) {
    std::set<std::vector<uint8_t>> faces;
    for (const std::string& name : Art::KnownSpriteNames()) {
        SCOPED_TRACE(name);
        Art::Image img = Paint(name, 48, 64);
        size_t covered = 0;
        // Alpha is the last of a pixel's four bytes, so the walk starts at byte 3 and steps by 4.
        for (size_t i = 3; i < img.pixels().size(); i += 4) covered += img.pixels()[i] > 0;
        EXPECT_GT(covered, 20u);
        if (Art::ParseCardSkin(name)) {
            // The insert reports false when the very same bytes are already in the set, so a
            // single differing byte is enough to pass.
            EXPECT_TRUE(faces.insert(img.pixels()).second) << "drawn like another card";
        }
    }
    // A known prefix does not make a name known: the part after "Icon_" or "Key_" must exist too.
    EXPECT_FALSE(Art::FindRecipe("NoSuchSprite").has_value());
    EXPECT_FALSE(Art::FindRecipe("Icon_NoSuchIcon").has_value());
    EXPECT_FALSE(Art::FindRecipe("Key_Purple").has_value());
}

TEST_F(ArtTest, CardsUseThePaletteAndIceCoversFrozenFaces) {
    const int w = 100, h = 140;
    Art::Image heart = Paint("8_Hearts", w, h);
    Art::Image spade = Paint("8_Spades", w, h);
    Art::Image back = Paint("CardBack", w, h);
    EXPECT_GT(ShareOf(heart, Art::Palette::CardFace, 0.08f), 0.6f);
    EXPECT_GT(ShareOf(heart, Art::Palette::RedSuit, 0.05f), 0.03f);
    EXPECT_LT(ShareOf(heart, Art::Palette::BlackSuit, 0.05f), 0.002f);
    EXPECT_GT(ShareOf(spade, Art::Palette::BlackSuit, 0.05f), 0.03f);
    EXPECT_GT(ShareOf(back, Art::Palette::CardBack, 0.12f), 0.25f);
    EXPECT_GT(ShareOf(back, Art::Palette::BackLattice, 0.12f), 0.03f);
    // Under ice the face turns cool blue, the back too.
    auto coolness = [](const Art::Image& img) {
        // Mean of blue minus red over the opaque pixels: above zero is cool, below zero is warm.
        double sum = 0;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (Art::Rgba p = img.At(x, y); p.a > 0.99f) sum += p.b - p.r, ++n;
        return n ? sum / n : 0;
    };
    EXPECT_LT(coolness(heart), 0.f);
    // Each frozen card is held against its own unfrozen picture, so what counts is the shift the
    // ice brings, not the colour underneath.
    EXPECT_GT(coolness(Paint("8_Hearts_Frozen", w, h)), coolness(heart) + 0.06);
    EXPECT_GT(coolness(Paint("CardBack_Frozen", w, h)), coolness(back) + 0.05);
    // The shape is 5:7 with rounded corners: the corner pixel is clear, the middle of an edge is not.
    auto painted = Art::PaintSprite("CardBack", w, h, fonts);
    // The image is larger than the card by the margin on each side, so (m, m) is the card's own
    // corner.
    int m = painted->margin;
    EXPECT_EQ(painted->image.At(m, m).a, 0.f);
    EXPECT_GT(painted->image.At(m + w / 2, m + 1).a, 0.9f);
    EXPECT_EQ(painted->image.width(), w + 2 * m);
}

TEST_F(ArtTest, TableRunsFromTealToIndigoWithARidgeAtTheFoot) {
    Art::Image table = Paint("Table", 270, 480);
    auto near = [](Art::Rgba a, Art::Rgba b, float tol) {
        return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
    };
    auto sum = [](Art::Rgba c) { return c.r + c.g + c.b; };
    // Both points lie in the middle column, 135 of 270, away from the darkened corners; y grows
    // downwards.
    EXPECT_TRUE(near(table.At(135, 30), Art::Palette::TableTop, 0.1f));
    EXPECT_TRUE(near(table.At(135, 380), Art::Palette::TableBottom, 0.08f));
    // The near ridge stands dark against the sky just above the ridges.
    Art::Rgba ridge = table.At(135, 470), sky = table.At(135, 380);
    EXPECT_GT(ridge.b, ridge.g);
    EXPECT_LT(sum(ridge), sum(sky) - 0.03f);
    // The corners are darkened by the vignette.
    Art::Rgba corner = table.At(2, 2), middle = table.At(135, 2);
    // Both points are in row 2, so the gradient from top to bottom plays no part in the
    // difference.
    EXPECT_LT(corner.r + corner.g + corner.b, middle.r + middle.g + middle.b);
}

}  // namespace
