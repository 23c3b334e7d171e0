#include "FormLayout.h"

#include "ImageList.h"
#include "LetterPictures.h"
#include "Linkage.h"
#include "View.h"

namespace layout {

void FillImageList(TImageList& ImageList1) {
    for (int letter = 0; letter < 3; ++letter) {
        const assets::TPicture& picture = assets::LetterPicture(letter);
        ImageList1.Add(picture.Width, picture.Height, picture.Argb);
    }
}

void AssembleMechanism() {
    linkage::AssembleLinkage();
}

// The static scene into its display list, which the context keeps.
void StartContext() {
    CompileStaticScene(); // reads O and C
}

} // namespace layout
