#include "signalquit.h"

// Windows ends a screen saver through its windows, never by a signal.
SignalQuit::SignalQuit(QObject *parent) : QObject(parent)
{}

SignalQuit::~SignalQuit() = default;
