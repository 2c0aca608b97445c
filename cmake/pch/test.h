// The test framework on top of the core set: every test file reads it.
#pragma once
#include "core.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
