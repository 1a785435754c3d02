#pragma once

#include <QString>

#include <functional>

class AppConfigHelper;

// The start-up sequence of the client. main() only calls appMain().

// True when the user set one of Qt's scale-factor environment variables.
bool isHighDpiScalingSetByUser();
// Switches high-DPI scaling on unless the user's own scaling variables are set.
// Call before the application object exists.
void enableHighDpiScaling();

// Language to install at start-up. An automatic choice (LanguageID below 2) is
// replaced by the system language, which is stored so later starts use it directly.
int resolveStartupLanguage(AppConfigHelper &config, const std::function<int()> &systemLanguageId);
// Chooses and installs the start-up language (creates the configuration store).
void setStartupLanguage();

// Runs the environment-check program with the path of config.ini as its only argument,
// waits at most timeoutMs for it and kills it if it still runs. Missing or failing
// programs are ignored.
void runEnvironmentCheck(const QString &program, const QString &configFilePath,
                         int timeoutMs = 3000);
// The environment-check program beside the executable.
QString environmentCheckProgram();

// The whole sequence: single instance, settings, language, log, environment check,
// styles, font, hidden main window, event loop. Returns 0 when a running instance was
// woken up, else the result of the event loop.
int appMain(int &argc, char **argv);
