#pragma once

int BrokenPlatformDependency();
