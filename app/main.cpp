#include "Allocator.h"
#include "FloatingPoint.h"
#include "Template.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    MaskFloatingPointExceptions();
    KeepFrameBuffersInTheHeap();
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
