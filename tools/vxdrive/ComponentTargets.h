#pragma once

#include <optional>
#include <string>

#include "TargetFinder.h"

// What the driver can ask a framework program: where a control named by a
// path of component names is ("Form1.sPanel1.GroupBox1.sBitBtn1", each name
// a component of the form whose later names must sit inside the earlier
// ones), and a few values of its components for checks.
std::optional<Located> LocateComponent(const std::string& path);
// Enabled, Visible, Caption of controls; Enabled, Visible, Checked, Caption of
// menu items; Enabled and Interval of timers; Progress of a gauge; and for the
// path "Application" its FlashCount (how often the taskbar button flashed).
std::optional<std::string> ProbeComponent(const std::string& path, const std::string& property);
