#pragma once

#include <QString>

// Values fixed at start-up and read all over the program.
extern QString AppDir;           // the executable's folder, with a trailing separator
extern QString SettingsFileName; // where the settings file is read and written
extern QString AppVersion;       // the file version of the executable
extern QString CaptionSuffix;    // " - Vantero"
extern QString LastTemplate;     // full path of the template last opened or saved
extern bool UnitsInInches;
extern bool FirstActivation;    // until the welcome dialog has been shown once
extern QString CurrentFileName; // file name, without folder, of the document in the editor

// The settings file for an executable: its name up to the first "." and ".ini", next to it in a
// build tree or portable copy whose folder can be written, otherwise (an installed program) in
// the user's configuration folder.
QString settingsFileNameFor(const QString &executablePath);

// Sets AppDir and SettingsFileName for the running executable; the main window reads
// AppVersion when it is created.
void initApplicationValues();
