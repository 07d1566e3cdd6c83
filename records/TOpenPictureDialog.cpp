/*
 * Shows the kit's open-picture dialog and keeps the chosen path in FileName unless the user
 * cancels.
 */
#include "records/TOpenPictureDialog.h"

#include "platform/ui/Dialogs.h"

bool TOpenPictureDialog::Execute()
{
    const QString chosen = ui::dialogs().openPicture(Title, Filter, QString());
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}
