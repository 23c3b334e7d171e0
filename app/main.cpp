#include "ProcessStart.h"
#include "Template.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    PrepareProcess();
    KeepUntilExit(new QApplication(argc, argv));
    TForm1 form;
    form.show();
    return QApplication::exec();
}
