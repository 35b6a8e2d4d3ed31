/*
 * Gives the headless runner the engine demo's movie and classes.
 */
#include "tools/enginedemo/EngineDemo.h"
#include "tools/headless/RunnerContent.h"

namespace headless {

const char* const kDefaultContent = "ENGINEDEMO.swf";

void registerContentClasses() {
  registerEngineDemoClasses();
}

}  // namespace headless
