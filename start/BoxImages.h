#pragma once

// Qt's X11 layer hands a window's pixels to the X server through shared memory, and before it
// paints again into pixels the server may still be reading it waits for the server to answer a
// request: a round trip. The boxes are repainted into the same pixels every frame, so that is a
// round trip a frame, for three images of 105 × 21 pixels that cost less to send in the request
// itself (QT_XCB_NO_MITSHM=1; the scene's frame reaches the screen through the GL driver, which
// does not read it). Set unless the user has set it; only Qt's X11 layer reads it.
void SendBoxImagesInTheRequest();
