#pragma once

// The program: sets up the toolkit and the application, creates the hidden main form, runs the message
// loop until "Exit" or the end of the Windows session, and takes everything down in reverse order.
// Returns the process exit code.
int ProgramMain();
