/*
 * Builds the one shared settings object on the first call to Current().
 */
#include "config/Settings.h"

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}
