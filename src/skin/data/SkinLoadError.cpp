/*
 * Rethrows the stored error to reach its message. A std::exception is rewrapped as an ESkinError
 * naming the skin; anything else goes to the application unchanged.
 */
#include "skin/data/SkinLoadError.h"

#include "framework/forms/Application.h"
#include "skin/data/ESkinError.h"

void ReportSkinLoadError(const std::string& skinName, std::exception_ptr error) {
  TApplication* application = CurrentApplication();
  if (!application) {
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    const ESkinError named("The skin \"" + skinName + "\" cannot be used: " + e.what());
    application->HandleException(std::make_exception_ptr(named));
  } catch (...) {
    application->HandleException(error);
  }
}
