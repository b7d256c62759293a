#include "activationwatch.h"

#include <QAbstractNativeEventFilter>

// X11 savers run under a daemon that ends them itself.
ActivationWatch::ActivationWatch() = default;
ActivationWatch::~ActivationWatch() = default;
