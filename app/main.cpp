#include "ProcessStart.h"
#include "Template.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    PrepareProcess();
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
