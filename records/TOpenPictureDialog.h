#pragma once
// The open-picture dialog of the records screens is the kit's.
#include "platform/ui/PictureDialog.h"

using ui::TOpenPictureDialog;
