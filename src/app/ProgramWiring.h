#pragma once

// Puts the program together: registers the tool windows that the start-up
// window opens and the actions that subsystems lend to the shared windows
// for the whole run. Called once before the first window loads.
void WireProgram();
