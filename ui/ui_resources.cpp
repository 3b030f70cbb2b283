#include "ui/ui_resources.h"
