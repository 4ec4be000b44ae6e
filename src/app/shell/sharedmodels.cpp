/*
 * Makes the single instance on first use and returns it afterwards.
 */
#include "sharedmodels.h"

SharedModels& SharedModels::instance() {
    static SharedModels models;
    return models;
}
