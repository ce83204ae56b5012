#pragma once

class FileSteps;
struct Program;

// Shows each setting of NDSETUP.DAT in words and lets the player change them in place; on the
// way out a change is written through steps and takes effect at once.
void changeSettings(Program& program, FileSteps& steps);
