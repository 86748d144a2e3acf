#pragma once

#include <memory>

#include "engine/render/GrassEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/exhibit/ExhibitPrintFace.h"

namespace pc {

class ExhibitStencilItem;
class MeshRenderer;
class SpriteRenderer;
class Texture2D;

/// The finished rug printed onto a display object: a grid laid over the object's face (its
/// corners on the face's corners, swollen where the face bulges) carries the rug's texture, so the
/// pile follows the face's shape; the face picture's alpha masks it to the object's silhouette and
/// its grey shades it with the object's light. The result has the face picture's size, to be
/// drawn over the object's sprite in its place. `pileSide`: the rug's texture is laid from its
/// back, so the pile shows it mirrored left to right (as the turned rug showed it while shaved).
std::shared_ptr<Texture2D> PrintRugOnFace(const Texture2D& rug, const Texture2D& face,
                                          const ExhibitPrintFace& shape, bool pileSide = false);

/// The rug's root in the exhibit: mounted on the chosen display object, it shows the rug printed
/// on that object's face.
class ExhibitRugPrint : public Component {
public:
    /// Cells per side of the grid the rug is carried on.
    static constexpr int kGridCells = 16;

    /// The rug's grass layer: what its material shows (the tufted colours, long pile, shaved
    /// where the razor went) is what gets printed.
    Ref<MeshRenderer> grassSource;
    /// Draws the print.
    Ref<SpriteRenderer> printRenderer;

    /// Reads the rug as it is now; a later PrintOnto prints that.
    void TakeRug();
    /// Prints the rug taken onto `item`'s face and shows it (nothing without a rug or a face);
    /// the print is made when the renderer's sprite is first asked for (a draw, the photograph).
    void PrintOnto(const ExhibitStencilItem& item);
    /// The rug taken; null before TakeRug or when the grass layer shows nothing.
    const std::shared_ptr<Texture2D>& rug() const { return rug_; }
    /// The prints made so far.
    int printsMade() const { return printsMade_; }

private:
    GrassEffect composer_;
    std::shared_ptr<Texture2D> rug_;
    int printsMade_ = 0;
};

} // namespace pc
