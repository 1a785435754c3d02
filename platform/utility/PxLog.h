// Log set-up of the utility library.
//
//   PX_InitLog("config.ini", 3, 2, logFolder, dataFolder)
//       Reads the "Log" group of <dataFolder>/config.ini and sets up Poco's
//       loggers: Type (1 console, 2 file, 3 both), Level ("CU:3,ZRP:3": module
//       name and Poco priority, 1 fatal .. 7 debug, 8 trace), Size (MB of one log
//       file before it is rotated), Days (archived files older than this are
//       deleted, at set-up and at every rotation) and LogFileName (in logFolder).
//       defaultType is used when Type is missing, defaultLevel for modules that
//       Level does not name. Folders may use '/' or '\' and may end in either.
//       Afterwards Poco::Logger::get("CU") (or any module) writes to the outputs.
//       Returns 0, or a negative code when the log file cannot be set up (the
//       console output still works then).
//   PX_WatchLogLevelChanged()
//       Starts watching the settings file: a changed Level takes effect within
//       about a second, while running. Returns 0 (also when already watching).
//   PX_WriteAllCacheLog()
//       Makes sure every line logged so far is in the file. Lines are written
//       through at once, so nothing is held back; safe to call from a crash path.
#pragma once

int PX_InitLog(const char *iniFileName, int defaultType, int defaultLevel, const char *logFolder,
               const char *dataFolder);
int PX_WatchLogLevelChanged();
int PX_WriteAllCacheLog();
