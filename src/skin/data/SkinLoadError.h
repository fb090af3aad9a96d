#pragma once

#include <exception>

// Reports why a skin could not be loaded the way the framework reports a
// failed handler: through the application's exception handling (its
// OnException, else its standard error box). Without an application the
// report is dropped; the skin simply stays off.
void ReportSkinLoadError(std::exception_ptr error);
