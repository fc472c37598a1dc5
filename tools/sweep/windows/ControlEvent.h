#pragma once

namespace sweep::windows {

// The Linux signal a console control event stands for, so that a stopped run exits with
// the documented status on both systems:
//   Ctrl+C -> SIGINT (2, status 130); Ctrl+Break, what a script or a scheduler sends a
//   process group to stop it -> SIGTERM (15, status 143); the console closed, log-off and
//   shut-down -> SIGHUP (1, status 129).
int SignalOfControlEvent(unsigned long event) noexcept;

// Whether the system ends the process as soon as the event's handler returns (a closed
// console, log-off, shut-down), so that the handler must hold it while the run stops.
bool EndsOnReturn(unsigned long event) noexcept;

} // namespace sweep::windows
