#include "LetterImages.h"

#include "LetterPictures.h"

const TImageList& LetterImages() {
    static const TImageList letters = [] {
        TImageList list(16, 16);
        for (int letter = 0; letter < 3; ++letter) {
            const assets::TPicture& picture = assets::LetterPicture(letter);
            list.Add(picture.Width, picture.Height, picture.Argb);
        }
        return list;
    }();
    return letters;
}
