#pragma once

#include <exception>
#include <string>

// Reports why a skin could not be loaded the way the framework reports a
// failed handler: through the application's exception handling (its
// OnException, else its standard error box), as an ESkinError that names the
// skin and then the reason. Without an application the report is dropped; the
// skin simply stays off.
void ReportSkinLoadError(const std::string& skinName, std::exception_ptr error);
