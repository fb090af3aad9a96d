#include "framework/StandardComponents.h"

#include "framework/ClassInfo.h"
#include "framework/Timer.h"

void RegisterStandardComponents() { RegisterClass(TTimer::StaticClassInfo()); }
