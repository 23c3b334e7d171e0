#pragma once

// Where a person looks in a picture of the mechanism: each moving part where the model has put it
// in the frame just drawn.

#include "Linkage.h"
#include "ScenePixels.h"

#include <QImage>

#include <string>
#include <utility>
#include <vector>

namespace pixels {

// The parts that are not where the model puts them; none in a right picture.
inline std::vector<std::string> MisplacedParts(const QImage& image) {
    const auto& [A, B, D, E] = linkage::Points;
    const auto at = [&](double x, double y) { return Project(image, x, y); };
    std::vector<std::string> misplaced;
    const auto expect = [&](bool there, const std::string& part) {
        if (!there) {
            misplaced.push_back(part);
        }
    };
    expect(Near(image, at(A.X / 2, A.Y / 2), Green), "crank");
    expect(Near(image, at((E.X + 1) / 2, (E.Y + 1) / 2), Green), "long lever arm");
    expect(Near(image, at((B.X + 1) / 2, (B.Y + 1) / 2), Green), "short lever arm");
    expect(Near(image, at((B.X + D.X) / 2, (B.Y + D.Y) / 2), Green), "rod");
    expect(Green(image.pixelColor(at(D.X - 0.07, D.Y + 0.05))), "D's block");
    expect(Dark(image.pixelColor(at(A.X + 0.08, A.Y - 0.03))), "A's block");
    // The markers are drawn first and the depth test keeps them on top of the blocks.
    for (const auto& [joint, name] : {std::pair{&A, "A"}, {&B, "B"}, {&D, "D"}, {&E, "E"}}) {
        expect(Red(image.pixelColor(at(joint->X, joint->Y))), std::string(name) + "'s marker");
    }
    return misplaced;
}

} // namespace pixels
