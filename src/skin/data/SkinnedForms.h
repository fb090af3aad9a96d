#pragma once

#include <vector>

class TCustomForm;

// Every form whose window procedure a form skin provider has taken over. A
// provider adds its form when it installs itself and takes it out when it is
// destroyed; the skin manager sends its announcements to each of them.
std::vector<TCustomForm*>& SkinnedForms();
