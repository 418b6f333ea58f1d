#pragma once
// The settings record of the run and the program-wide flags and constants that
// several windows share, with the routines that move the record to and from the
// settings file zenkanet.ini in the program folder.
#include <QString>

namespace zenka {

struct MainTableType {
    int FormColor = 0;       // colours as $00BBGGRR integers
    int PanelColor = 0;
    int GridColor = 0;
    int GridTitleColor = 0;
    int DBNavColor = 0;
    QString Host;            // at most 30 characters
    QString Port;            // at most 5
    QString Protocol;        // at most 30
    QString DataBase;        // at most 50
    QString User;            // at most 30
    QString Password;        // at most 30
    bool NoLimit = false;    // paging of the lists switched off
    bool ConnectFailed = false;
    QString ProgramDir;      // the program's folder, ending with a separator
    QString Picture;         // "1" hides the main window's background picture
    QString Printer;
    QString PrintPerPage;    // "Igen" or "Nem"
    QString CurrentUser;     // login name of the logged-in user
    bool Relogin = false;
    QString LastUser;        // login name offered by the login window
    int LimitNum = 0;        // page size of the paged lists
    QString Street;          // street option of the street picker

    bool operator==(const MainTableType &) const = default;
};

// The one settings record of the process (tests reset it by assigning {}).
MainTableType &AppSettings();

// Program-wide flags of the run.
struct ProgramState {
    bool PaciensMod = false;   // the employee register works on the patients pseudo-partner
    bool JumpMode = false;     // registers show only the row another window jumped to
    int JumpPartnerKod = 0;    // the partner the partner register shows in jump mode
    int JumpDolgozoKod = 0;    // the employee the register shows in jump mode (dolgozo_kod)
    QString SelectedFeorText;  // text of the occupation code chosen last
};

// The one ProgramState of the process (tests reset it by assigning {}).
ProgramState &programState();

// Keys of the patients pseudo-partner "Páciensek" and its site.
inline constexpr int PaciensPartnerKod = 999999999;
inline constexpr int PaciensTelephelyKod = 999999999;
// Vertical position of a window's report layouts, below its visible area.
inline constexpr int ReportTop = 2000;

// ProgramDir + fileName; when no such file exists but one whose name differs
// only in letter case does, that one.
QString programFilePath(const QString &fileName);

// The settings file: programFilePath("zenkanet.ini").
QString settingsFilePath();

// Reads the settings file into AppSettings and selects the printer. A missing
// file reads nothing and gives true; a colour or page size that is not an integer
// (or an unreadable file) shows a message, leaves the later keys unread and gives
// false.
bool LoadSettings();

// Writes AppSettings into the settings file and selects the printer; false
// (without a message) when the file cannot be written.
bool SaveSettings();

// A session ended without a new login: the settings file (when there is one)
// no longer names its user as the last one, and neither does AppSettings.
// False when the file cannot be written.
bool ForgetLastUser();

} // namespace zenka
