// Marks the classes and functions that the shared object exports; everything else is hidden.
#pragma once

#define KOVTTRSMODEL_API __attribute__((visibility("default")))
