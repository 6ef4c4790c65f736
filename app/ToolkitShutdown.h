#ifndef BMUNPACK_APP_TOOLKITSHUTDOWN_H
#define BMUNPACK_APP_TOOLKITSHUTDOWN_H

// On GTK the toolkit's system-settings module asks GTK for its settings object as
// the program ends, only to disconnect handlers that it connects when it first
// reads a colour. A run that made no window never made that object, and making it
// then loads and parses the whole theme: a third of a silent install's time when
// the pack is small. In such a run the module's clean-up, which has nothing to do,
// is left out. To be called once the application has been cleaned up (the log
// window, which needs the settings, comes before) and before the modules are.
// Does nothing elsewhere.
void LeaveUnusedToolkitSettingsAlone();

#endif
