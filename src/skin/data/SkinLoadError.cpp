#include "skin/data/SkinLoadError.h"

#include "framework/forms/Application.h"

void ReportSkinLoadError(std::exception_ptr error) {
  if (TApplication* application = CurrentApplication()) {
    application->HandleException(error);
  }
}
