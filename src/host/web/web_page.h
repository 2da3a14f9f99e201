#pragma once
// The web host's way to the page (browser builds only): a host call goes to the page's
// Module.orbHostCall(method, argsJson) (web/orbstrike-host.js) and its answer comes back as text.
#include "host/web/web_host.h"

/// Calls the page; a page without the function, or one that throws, answers {"error":...}.
WebHost::Page WebPage();
