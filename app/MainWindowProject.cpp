// The project file commands of the tool bar; the data module does the work.

#include "app/MainWindow.h"
#include "app/Settings.h"
#include "project/DataModule.h"

namespace brevanto {

void TForm00_Haupt::SpBtn_PrjNewClick()
{
    if (DataModule1)
        DataModule1->NewProject();
}

void TForm00_Haupt::SpBtn_PrjOpenClick()
{
    if (DataModule1)
        DataModule1->OpenProject();
}

void TForm00_Haupt::SpBtn_SaveClick()
{
    WriteSettings(ds, programFolder_);
    if (DataModule1)
        DataModule1->SaveProject();
}

void TForm00_Haupt::SpBtn_SaveAsClick()
{
    WriteSettings(ds, programFolder_);
    if (DataModule1)
        DataModule1->SaveProjectAs();
}

} // namespace brevanto
