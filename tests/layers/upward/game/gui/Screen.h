// A screen header the upward include above points at.
#pragma once
