/*
 * Checks the stack of stored paint states: storing, undoing, the limit on their number, and what
 * clearing or reactivating a rug does to them. The tests store and undo through the paint system,
 * which reaches the rug, and compare whole copies of its pixel bytes, so a single wrong byte
 * fails. Strokes between the steps provide the changes to be undone.
 */
#include <vector>

#include "PaintFixture.h"

namespace pc::test {
namespace {

constexpr int kCanvasTexels = 100; // not a whole number of undo tiles

class PaintStatesTest : public PaintTest {
protected:
    void SetUp() override {
        // The red and green of each texel tell its column and row, so a tile restored to the wrong
        // place shows up as different bytes.
        rug = MakeRug(kCanvasTexels, 10, Picture(kCanvasTexels, [](int x, int y) {
                          return Color::FromBytes(x * 2, y * 2, 90, 255);
                      }));
        // At 10 texels to the unit, the radius of 1.5 covers 15 texels, and a stamp can cross
        // several 32-texel tiles.
        painter = MakePainter(1.5f, {0.9f, 0.2f, 0.1f, 1}, 0.5f);
    }

    std::vector<uint8_t> Pixels() const {
        auto raw = rug->texture()->rawData();
        return {raw.begin(), raw.end()};
    }
    // Lays five stamps on a slant, 7 texels right and 11 up each time: Stroke(5) goes from (5, 30)
    // to (33, 74).
    void Stroke(float x) {
        for (int i = 0; i < 5; ++i) {
            PaintAt(painter, WorldOfTexel(*rug, x + i * 7, 30 + i * 11));
        }
    }
    PaintSystem& states() { return engine.paint(); }

    PaintableTexture* rug = nullptr;
    DecalPainter* painter = nullptr;
};

TEST_F(PaintStatesTest, UndoRestoresExactlyTheStoredPixelsOneStateAtATime) {
    Stroke(5);
    std::vector<uint8_t> first = Pixels();
    states().StoreAllStates();
    Stroke(40);
    std::vector<uint8_t> second = Pixels();
    states().StoreAllStates();
    Stroke(60);
    // Clearing rewrites the whole rug after the second state was stored, so the undo has to bring
    // back tiles the strokes never reached.
    rug->Clear();
    Stroke(20);

    uint64_t version = rug->texture()->version();
    states().UndoAll();
    EXPECT_EQ(Pixels(), second);
    // An undo writes pixels like painting does, so the version has to move on, not return to its
    // earlier value.
    EXPECT_GT(rug->texture()->version(), version);
    states().UndoAll();
    EXPECT_EQ(Pixels(), first);
    states().UndoAll(); // nothing left: no change
    EXPECT_EQ(Pixels(), first);
}

TEST_F(PaintStatesTest, PaintingAfterAnUndoStillUndoesToTheStateBelow) {
    std::vector<uint8_t> start = Pixels();
    states().StoreAllStates();
    Stroke(5);
    states().StoreAllStates();
    Stroke(30);
    states().UndoAll();
    // The first undo used up the upper state, so this stroke counts against the lower one. It
    // reaches columns past 64 that Stroke(5) left alone, so those tiles must be saved now for the
    // last undo to be exact.
    Stroke(50);
    states().UndoAll();
    EXPECT_EQ(Pixels(), start);
}

TEST_F(PaintStatesTest, TheLimitDropsTheOldestState) {
    rug->stateLimit = 2;
    states().StoreAllStates();
    Stroke(5);
    std::vector<uint8_t> afterFirst = Pixels();
    states().StoreAllStates();
    Stroke(30);
    // The third store exceeds the limit of 2 and pushes out the state of the unpainted rug. Two
    // undos then end at afterFirst, and a third finds nothing.
    states().StoreAllStates();
    Stroke(50);
    EXPECT_EQ(rug->storedStateCount(), 2);
    states().UndoAll();
    states().UndoAll();
    EXPECT_EQ(Pixels(), afterFirst);
    states().UndoAll();
    EXPECT_EQ(Pixels(), afterFirst);
}

TEST_F(PaintStatesTest, ClearingStatesLeavesNothingToUndo) {
    states().StoreAllStates();
    Stroke(5);
    states().StoreAllStates();
    Stroke(30);
    std::vector<uint8_t> painted = Pixels();
    states().ClearAllStates();
    states().UndoAll();
    EXPECT_EQ(Pixels(), painted);
    EXPECT_EQ(rug->storedStateCount(), 0);
}

TEST_F(PaintStatesTest, AStateKeepsOnlyTheTilesPaintedAfterIt) {
    states().StoreAllStates();
    EXPECT_EQ(rug->newestStateBytes(), 0u);
    // The centre is at 16.5 and the radius is 15 texels, so the stamp spans 1.5 to 31.5 and stays
    // within the first tile.
    PaintAt(painter, WorldOfTexel(*rug, 16, 16)); // a stamp inside one 32 x 32 tile
    EXPECT_EQ(rug->newestStateBytes(), 32u * 32 * 4);
}

TEST_F(PaintStatesTest, ClearGoesBackToTheStartTimesTheTint) {
    // The tint is changed while the rug is inactive, so that the activation builds the start with
    // it. Red at (40, 10) starts as 80 and is halved to 40; green 20 and blue 90 stay.
    rug->gameObject()->SetActive(false);
    rug->tint = {0.5f, 1, 1, 1};
    rug->gameObject()->SetActive(true);
    Stroke(5);
    rug->Clear();
    ExpectColorNear(At(*rug, 40, 10), Color::FromBytes(40, 20, 90), kOneStep);
}

TEST_F(PaintStatesTest, ANewStartTextureTakesEffectOnReactivation) {
    states().StoreAllStates();
    Stroke(5);
    rug->startTexture = Plain(kCanvasTexels, {0, 1, 0, 1});
    rug->Clear(); // still the old start
    EXPECT_EQ(At(*rug, 0, 0), Color::FromBytes(0, 0, 90));

    rug->gameObject()->SetActive(false);
    rug->gameObject()->SetActive(true);
    EXPECT_EQ(At(*rug, 0, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(rug->storedStateCount(), 0); // the old states do not apply to the new start
    Stroke(5);
    rug->Clear();
    EXPECT_EQ(At(*rug, 40, 40), Color(0, 1, 0, 1));
}

} // namespace
} // namespace pc::test
