#include "Labels.h"

#include "ImageList.h"
#include "Linkage.h"

#include <GL/gl.h>
#include <array>

namespace {

constexpr int RowBytes = LabelPictureSize * 3; // 48: a multiple of the default unpack alignment
std::array<unsigned char, LabelPictureSize * RowBytes> textureBuffer;

struct TCorner {
    double dx, dy; // offset from the joint
    double s, t;
};
using TQuad = std::array<TCorner, 4>;

// s runs along the picture's y and t along its x (the buffer is transposed): A comes out upright
// but mirrored, B and D flipped top to bottom. The letters are near-symmetric that way.
constexpr TQuad QuadA = {{{0.1, 0.1, 1, 1}, {0.1, 0.2, 0, 1}, {0.2, 0.2, 0, 0}, {0.2, 0.1, 1, 0}}};
constexpr TQuad QuadBD = {{{0.1, 0.1, 0, 0}, {0.1, 0.2, 1, 0}, {0.2, 0.2, 1, 1}, {0.2, 0.1, 0, 1}}};

constexpr float LabelDepth = -0.2f;

void DrawLabel(const TImageList& images, int index, const TPoint& joint, const TQuad& quad) {
    LoadLetterTexture(images, index);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    for (const TCorner& corner : quad) {
        glTexCoord2d(corner.s, corner.t);
        glVertex3f(LabelDepth, static_cast<float>(joint.X + corner.dx),
                   static_cast<float>(joint.Y + corner.dy));
    }
    glEnd();
}

} // namespace

void LoadLetterTexture(const TImageList& Images, int Index) {
    TBitmap picture(LabelPictureSize, LabelPictureSize);
    Images.Draw(picture, 0, 0, Index);

    // Row x, column y: the picture goes in transposed.
    for (int x = 0; x < LabelPictureSize; ++x) {
        for (int y = 0; y < LabelPictureSize; ++y) {
            const std::size_t at = static_cast<std::size_t>(x * RowBytes + y * 3);
            textureBuffer[at] = static_cast<unsigned char>(picture.Pixel(x, y) & 0xff);
            textureBuffer[at + 1] = static_cast<unsigned char>(picture.Pixel(x, y) >> 8 & 0xff);
            textureBuffer[at + 2] = static_cast<unsigned char>(picture.Pixel(x, y) >> 16 & 0xff);
        }
    }

    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, LabelPictureSize, LabelPictureSize, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, textureBuffer.data());
    glEnable(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void DrawLabels(const TImageList& Images) {
    const auto& points = linkage::Points;
    DrawLabel(Images, 0, points[linkage::JointA], QuadA);
    DrawLabel(Images, 1, points[linkage::JointB], QuadBD);
    DrawLabel(Images, 2, points[linkage::JointD], QuadBD);
}
