// Precompiled into every unit of the targets above the application core:
// the widgets set, the data module and the record-window templates.
#pragma once
#include "cmake/pch/widgets.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/RecordWindow.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
