#include "LetterImages.h"

#include "Assets.h"

#include <QImage>

const TImageList& LetterImages() {
    static const TImageList letters = [] {
        assets::Register();
        TImageList list(16, 16);
        for (const char* name : assets::LetterPictures) {
            list.Add(QImage(name));
        }
        return list;
    }();
    return letters;
}
