#pragma once

// Models a plate, prints what the library makes of its features, edits the plate and prints what changed.
void RunDemo();
