#ifndef WINDOWSYSTEM_H
#define WINDOWSYSTEM_H

// Qt ends the process with abort() inside its platform plugin when the window
// system it is about to use cannot be reached. Called before the application
// object exists: true when Qt may go ahead, otherwise false after one line on
// stderr that says why. One implementation per window system.
bool windowSystemReachable(int argc, char *argv[]);

#endif // WINDOWSYSTEM_H
